# An empty project: it quits in its first frame.
extends Node

func _process(_delta):
	get_tree().quit()
